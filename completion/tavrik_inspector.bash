# bash completion for tavrik_inspector: its options. The inspector's address is typed by hand, and
# no option takes a file. Installed as bash-completion/completions/tavrik_inspector, where
# bash-completion loads it the first time the command is completed.
# The list is the one `tavrik_inspector --help` prints; the package test holds the two together.

# Called by bash with the command, the word being completed and the word before it.
_tavrik_inspector() {
  local current=$2 previous=$3 i
  COMPREPLY=()
  # After "--" come a command and its arguments: completed as bash completes a command line.
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == -- ]]; then
      if declare -F _command_offset >/dev/null; then
        _command_offset $((i + 1))
      elif ((COMP_CWORD == i + 1)); then
        # shellcheck disable=SC2207 # command names hold no blanks
        COMPREPLY=($(compgen -c -- "$current"))
      else
        compopt -o default
      fi
      return 0
    fi
  done
  # bash splits "--target=VALUE" at the "=": a word after it is the value, the user's to type.
  [[ $previous == = ]] && return 0
  # Only a word that begins like an option; any other is the address.
  case $current in
    '' | -*) ;;
    *) return 0 ;;
  esac
  local options='--print-url --list-targets --target= --follow --attach= --pid= --list-processes --help --version'
  # shellcheck disable=SC2207 # the options hold no blanks or glob characters
  COMPREPLY=($(compgen -W "$options" -- "$current"))
  # --target= and --attach= take their value in the same word: no blank after it.
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
    compopt -o nospace
  fi
  return 0
}
complete -F _tavrik_inspector tavrik_inspector
