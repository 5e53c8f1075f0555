# bash completion for olvarine                                       -*- shell-script -*-
# Installed as share/bash-completion/completions/olvarine, where bash-completion loads it the first
# time olvarine's line is completed. The first word picks the mode; each mode's words follow in
# their places:
#   olvarine [--reader] [/nl] [FILE.OLP]
#   olvarine --check FILE [--words LIST]       FILE a quotation list (.txt, .ipuz, .jpz), .ols, .olp
#   olvarine --build LIST NAME                 LIST a quotation list (.txt, .ipuz, .jpz)
#   olvarine --sheet FILE N [--solution] [--pdf OUT.pdf] [--paper a4|letter] [--per-page 2]
#   olvarine --export FILE N OUT.ipuz|OUT.jpz, or FILE all FOLDER [--format ipuz|jpz]

# The puzzle numbers of a play or source file: its length in whole records, less the header
# record, as the program counts them; at most the 200 puzzles a file holds.
_olvarine_puzzle_numbers()
{
    local file=$1 record size
    file=${file#[\"\']} file=${file%[\"\']} file=${file//\\/}
    __expand_tilde_by_ref file
    case ${file,,} in
        *.olp) record=2502 ;;
        *.ols) record=2800 ;;
        *) return ;;
    esac
    [[ -f $file && -r $file ]] || return
    size=$(stat -L -c %s -- "$file" 2>/dev/null) || return
    local count=$((size / record - 1))
    ((count > 200)) && count=200
    ((count > 0)) && seq 1 "$count"
}

_olvarine()
{
    local cur prev words cword
    _init_completion || return

    if ((cword == 1)); then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--reader --check --build --sheet --export --help --version' -- "$cur"))
        else
            _filedir olp
            [[ /nl == "$cur"* ]] && COMPREPLY+=(/nl)
        fi
        return
    fi

    local option
    case ${words[1]} in
        /nl)
            ((cword == 2)) && _filedir olp
            ;;
        --reader)
            if ((cword == 2)); then
                _filedir olp
                [[ /nl == "$cur"* ]] && COMPREPLY+=(/nl)
            elif ((cword == 3)) && [[ ${words[2]} == /nl ]]; then
                _filedir olp
            fi
            ;;
        --check)
            if ((cword == 2)); then
                _filedir '@(txt|ipuz|jpz|ols|olp)'
            elif [[ $prev == --words ]]; then
                _filedir
            elif [[ $cur == -* && " ${words[*]:2:cword-2} " != *" --words "* ]]; then
                COMPREPLY=($(compgen -W '--words' -- "$cur"))
            fi
            ;;
        --build)
            case $cword in
                2) _filedir '@(txt|ipuz|jpz)' ;;
                3) _filedir -d ;; # NAME is new: only the folder it goes in is there to complete
            esac
            ;;
        --sheet)
            if ((cword == 2)); then
                _filedir '@(olp|ols)'
            elif ((cword == 3)); then
                COMPREPLY=($(compgen -W "all $(_olvarine_puzzle_numbers "${words[2]}")" -- "$cur"))
            elif [[ $prev == --pdf ]]; then
                _filedir pdf
            elif [[ $prev == --paper ]]; then
                COMPREPLY=($(compgen -W 'a4 letter' -- "$cur"))
            elif [[ $prev == --per-page ]]; then
                COMPREPLY=($(compgen -W '1 2' -- "$cur"))
            else
                local -a unused=()
                for option in --solution --pdf --paper --per-page; do
                    [[ " ${words[*]:4:cword-4} " == *" $option "* ]] || unused+=("$option")
                done
                COMPREPLY=($(compgen -W "${unused[*]}" -- "$cur"))
            fi
            ;;
        --export)
            if ((cword == 2)); then
                _filedir '@(olp|ols)'
            elif ((cword == 3)); then
                COMPREPLY=($(compgen -W "all $(_olvarine_puzzle_numbers "${words[2]}")" -- "$cur"))
            elif ((cword == 4)); then
                # all goes into a folder, one puzzle into a file of either format
                if [[ ${words[3]} == all ]]; then _filedir -d; else _filedir '@(ipuz|jpz)'; fi
            elif [[ $prev == --format ]]; then
                COMPREPLY=($(compgen -W 'ipuz jpz' -- "$cur"))
            elif [[ ${words[3]} == all && " ${words[*]:4:cword-4} " != *" --format "* ]]; then
                COMPREPLY=($(compgen -W '--format' -- "$cur"))
            fi
            ;;
    esac
} &&
    complete -F _olvarine olvarine

# ex: filetype=sh
