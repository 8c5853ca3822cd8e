# Shell shared by the scripts that work in a pristine minimal Debian: sourced, not run. They run
# as root, in a mount and process namespace of their own (unshare --mount --pid --fork), so that
# the tree's mounts go with the run, and so does every process started in it.

mirror=http://deb.debian.org/debian

step() { printf '\n== %s\n' "$*"; }

# Runs a command whose output matters only when it fails.
quietly() {
  local log status=0
  log="$(mktemp)"
  "$@" </dev/null >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || tail -n 30 "$log"
  rm -f "$log"
  return "$status"
}

# make_tree TARGET SUITE [CACHE]: debootstrap --variant=minbase of SUITE into TARGET, with the
# suite, its updates and its security fixes as apt's sources. With CACHE, the packages that
# debootstrap fetches are kept there as a tarball, fetched anew once it is a month old.
make_tree() {
  local target=$1 suite=$2 cache=${3:-} from=()
  if [ -n "$cache" ]; then
    local tarball
    tarball="$cache/$suite-minbase-$(dpkg --print-architecture).tgz"
    if [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mtime +30)" ]; then
      mkdir -p "$cache" "$target.tarball"
      quietly debootstrap --variant=minbase --make-tarball="$tarball.part" "$suite" "$target.tarball" "$mirror"
      mv "$tarball.part" "$tarball"
      rm -rf --one-file-system "$target.tarball"
    fi
    from=(--unpack-tarball="$tarball")
  fi
  quietly debootstrap --variant=minbase "${from[@]}" "$suite" "$target" "$mirror"
  cat >"$target/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
SOURCES
}

# The file systems that a running Debian has and debootstrap does not make.
mount_tree() {
  local target=$1
  mount -t proc proc "$target/proc"
  mount -t sysfs -o ro sysfs "$target/sys"
  mkdir -p "$target/dev/shm" "$target/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$target/dev/shm"
  # Terminals of the tree's own.
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$target/dev/pts"
  touch "$target/dev/ptmx"
  mount --bind "$target/dev/pts/ptmx" "$target/dev/ptmx"
}

# A 37x23 picture of 24 bits for the editor and orvan-fx.
make_picture() {
  perl -e '
    my ($w, $h) = (37, 23);
    my $stride = ($w * 3 + 3) & ~3;
    my $pixels = "";
    for my $y (0 .. $h - 1) {
      $pixels .= pack("C3", ($_ * 7) & 255, ($y * 11) & 255, ($_ * $y) & 255) for 0 .. $w - 1;
      $pixels .= "\0" x ($stride - $w * 3);
    }
    print pack("A2 V v v V V l l v v V V l l V V", "BM", 54 + length $pixels, 0, 0, 54,
               40, $w, $h, 1, 24, 0, length $pixels, 2835, 2835, 0, 0), $pixels;
  ' >"$1"
}

# end_from_menu PID TITLE SECONDS: on the display in DISPLAY, waits up to SECONDS for the editor
# (the process PID, a child of this shell) to show a window whose name matches TITLE, then ends it
# through ﾌｧｲﾙ(&F) and ｱﾌﾟﾘｹｰｼｮﾝの終了(&X) and checks that it ends with status 0.
end_from_menu() {
  local editor=$1 title=$2 seconds=$3 window="" shown status=0
  for _ in $(seq $((seconds * 10))); do
    window="$(xdotool search --name "$title" 2>/dev/null | head -n 1)" || true
    [ -z "$window" ] || break
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "orvan showed no window named $title"
    kill "$editor" 2>/dev/null || true
    wait "$editor" || true
    return 1
  fi
  echo "window: $(xdotool getwindowname "$window")"
  xdotool windowfocus --sync "$window"
  shown="$(xdotool search --onlyvisible --class orvan | wc -l)"
  xdotool key alt+f
  for _ in $(seq 300); do
    [ "$(xdotool search --onlyvisible --class orvan | wc -l)" -gt "$shown" ] && break
    sleep 0.1
  done
  xdotool key x
  for _ in $(seq 300); do
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$editor" 2>/dev/null; then
    echo "orvan is still running after ﾌｧｲﾙ > ｱﾌﾟﾘｹｰｼｮﾝの終了"
    kill "$editor"
    wait "$editor" || true
    return 1
  fi
  wait "$editor" || status=$?
  [ "$status" -eq 0 ] || { echo "orvan ended with status $status"; return 1; }
  echo "orvan ended with status 0"
}
