#!/usr/bin/env bash
# Checks that every include follows the layers' graph: a file may include its own layer and the
# layers that layer stands on, never another (the generated resource ids are anyone's). Prints each include that breaks the rule; exits 1
# when there is one.
#
#   platform                     thin Win32 wrappers and plain helpers: stands on nothing
#   vault     <- platform        the list file, one folder hidden and shown, the looks at the disk
#   exposure  <- vault           where a hidden folder can still be seen: what other programs keep
#   commands  <- exposure        the commands on the list, their queue and their folder work
#   present   <- platform        product information, skin, About, help, browser
#   protect   <- present         settings, options, password, hotkeys, stealth mode
#   shell     <- everything      start-up, the main window and its parts, the console runs
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

declare -A allowed=(
    [platform]="platform"
    [vault]="platform vault"
    [exposure]="platform vault exposure"
    [commands]="platform vault exposure commands"
    [present]="platform present"
    [protect]="platform present protect"
    [shell]="platform vault exposure commands present protect shell"
)
layers=(platform vault exposure commands present protect shell)
broken=0
for layer in "${layers[@]}"; do
    while IFS= read -r hit; do
        included="$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$hit")"
        if [[ " ${layers[*]} " == *" $included "* && " ${allowed[$layer]} " != *" $included "* ]]; then
            echo "includes a layer it does not stand on: $hit"
            broken=1
        fi
    done < <(git ls-files -z "$layer/*.cpp" "$layer/*.h" |
        xargs -0 -r grep -HnE '^#include "[a-z_]+/' || true)
done
exit "$broken"
