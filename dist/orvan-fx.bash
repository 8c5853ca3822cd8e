# bash completion for orvan-fx: file names for IN and OUT, then effect names, which orvan-fx
# itself lists, so that they have one home. In the batch form, its options and effect names
# before `--`, a folder after --out-dir and --keep-tree, a file after --files-from and --report,
# and file names after `--`.
_orvan_fx() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local batch='--out-dir --in-place --suffix --jobs --memory --keep-going --quiet --files-from -0 --skip-existing --report --shard --keep-tree'
    COMPREPLY=()
    if ((COMP_CWORD == 1)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '- --list --help --out-dir --in-place' -- "$cur")
    elif [[ " $batch " == *" ${COMP_WORDS[1]} "* ]]; then
        local i
        for ((i = 1; i < COMP_CWORD; i++)); do
            if [[ ${COMP_WORDS[i]} == -- ]]; then
                compopt -o default
                return
            fi
        done
        case $prev in
            --out-dir | --keep-tree) mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
            --files-from | --report) compopt -o default ;;
            --suffix | --jobs | --memory | --shard) ;;
            *)
                if [[ $cur == -* ]]; then
                    mapfile -t COMPREPLY < <(compgen -W "$batch --" -- "$cur")
                else
                    local effects
                    effects=$("$1" --list 2>/dev/null | cut -d ' ' -f 1)
                    mapfile -t COMPREPLY < <(compgen -W "$effects" -- "$cur")
                fi
                ;;
        esac
    elif [[ ${COMP_WORDS[1]} == --* ]]; then
        return
    elif ((COMP_CWORD <= 2)); then
        compopt -o default
    else
        local effects
        effects=$("$1" --list 2>/dev/null | cut -d ' ' -f 1)
        mapfile -t COMPREPLY < <(compgen -W "$effects" -- "$cur")
    fi
}
complete -F _orvan_fx orvan-fx
