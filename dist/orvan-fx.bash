# bash completion for orvan-fx: file names for IN and OUT, then effect names, which orvan-fx
# itself lists, so that they have one home.
_orvan_fx() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '- --list --help' -- "$cur")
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
