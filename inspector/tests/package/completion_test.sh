#!/usr/bin/env bash
# The bash completion the package ships, sourced into a plain bash and called as bash calls it on
# TAB: it completes the options, and offers exactly those that the installed tool's --help lists.
# usage: completion_test.sh <package-dir>
set -euo pipefail
source "$(dirname "$0")/package_lib.sh"
deb=$(the_deb "$1")

root=$scratch/root
dpkg-deb -x "$deb" "$root"
tool=$root/usr/bin/tavrik_inspector
completion=$root/usr/share/bash-completion/completions/tavrik_inspector
[ -f "$completion" ] || fail "the package ships no usr/share/bash-completion/completions/tavrik_inspector"

# What TAB offers on a command line whose last word is being completed, one candidate a line
# (sorted), then "nospace" when the completion asked bash to add no blank after it. The function is
# the one `complete -p` names for the command, as bash-completion would find it.
offered() {
  bash --norc --noprofile -c '
    set -u
    source "$1"
    shift
    compspec=$(complete -p tavrik_inspector) || { echo "no completion for tavrik_inspector" >&2; exit 1; }
    [[ $compspec =~ -F\ ([^ ]+) ]] || { echo "not a function: $compspec" >&2; exit 1; }
    # Outside a real TAB compopt cannot act; record what it was asked instead.
    nospace=
    compopt() { [[ "$1 $2" == "-o nospace" ]] && nospace=nospace; }
    COMP_WORDS=(tavrik_inspector "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "${BASH_REMATCH[1]}" tavrik_inspector "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    if [ ${#COMPREPLY[@]} -gt 0 ]; then printf "%s\n" "${COMPREPLY[@]}" | sort; fi
    if [ -n "$nospace" ]; then echo nospace; fi' _ "$completion" "$@"
}

expect_offered() {
  local expected=$1
  shift
  local got
  got=$(offered "$@") || fail "the completion failed on: tavrik_inspector $*"
  [ "$got" = "$expected" ] ||
    fail "tavrik_inspector $* <TAB> offered [${got//$'\n'/ }], expected [${expected//$'\n'/ }]"
}

# The options that the installed tool's --help lists, "--target=" for "--target=VALUE".
"$tool" --help >"$scratch/help.out" || fail "--help ended with status $?"
listed=$(sed -n 's/^  \(--[a-z-]*=\{0,1\}\).*/\1/p' "$scratch/help.out" | sort)
grep -qx -- --help <<<"$listed" || fail "found no option lines in --help: $(cat "$scratch/help.out")"

# Every option the tool lists is offered, and nothing else: the two lists cannot drift apart.
expect_offered "$listed" --
expect_offered "$listed" ''

expect_offered --help --h
expect_offered --version 127.0.0.1:9229 --print-url --ver
# --target= takes its value in the same word, so no blank follows it.
expect_offered $'--target=\nnospace' --targ
# The value after "--target=" (bash splits the word at "="), and the address, are the user's.
expect_offered '' --target =
expect_offered '' --target = --h
expect_offered '' 127.0
expect_offered '' --nothing-like-it
# --attach= and --pid= take their value in the same word too.
expect_offered $'--pid=\nnospace' --pi
expect_offered $'--attach=\nnospace' --att
# After "--" the words are a command line of their own: a command's name, never the tool's options.
expect_offered '' -- --ver
offered -- bas | grep -qx bash || fail "tavrik_inspector -- bas <TAB> did not offer bash"
echo ok
