#!/usr/bin/env bash
# Checks an install of the build in build/ (made by test.sh): `cmake --install --prefix /usr` into a
# scratch DESTDIR, then the files an install must hold, checked with the tools desktops and Debian
# use on them: desktop-file-validate, appstreamcli, groff and man, bash and bash-completion.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
QUELT_CHECK_PACKAGES=(desktop-file-utils appstream groff-base man-db bash-completion shared-mime-info file)
quelt_install_packages "${QUELT_CHECK_PACKAGES[@]}"

if [ ! -f "$QUELT_BUILD/cmake_install.cmake" ]; then
  echo "check-install: no build in $QUELT_BUILD; run ./scripts/test.sh first" >&2
  exit 1
fi
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$QUELT_BUILD" --prefix /usr >/dev/null
root=$stage/usr

faults=0
fault() {
  echo "check-install: $*" >&2
  faults=$((faults + 1))
}
# Runs a checker; anything it prints, even a hint, is a fault.
quiet_check() {
  local what=$1 said
  shift
  if ! said=$("$@" 2>&1) || [ -n "$said" ]; then
    fault "$what:"$'\n'"$said"
  fi
}

# The files.
expected=(
  bin/quelt bin/quelt-render
  share/applications/quelt.desktop
  share/mime/packages/quelt-equation.xml
  share/metainfo/org.quelt.Quelt.metainfo.xml
  share/man/man1/quelt.1.gz share/man/man1/quelt-render.1.gz
  share/bash-completion/completions/quelt-render
  share/doc/quelt/copyright share/doc/quelt/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/quelt.png"
             "share/icons/hicolor/${size}x$size/mimetypes/application-x-quelt-equation.png")
done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fault "missing $file"
done
for program in quelt quelt-render; do
  [ -x "$root/bin/$program" ] || fault "bin/$program is not executable"
done
# An icon's picture has the size its folder says.
for icon in "$root"/share/icons/hicolor/*/*/*.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file -b "$icon" | grep -q "PNG image data, ${size%x*} x ${size#*x}," || fault "${icon#"$root"/} is not $size"
done
# A staged install refreshes no cache of the live system's kind.
for cache in share/mime/mime.cache share/applications/mimeinfo.cache share/icons/hicolor/icon-theme.cache; do
  [ ! -e "$root/$cache" ] || fault "$cache installed"
done

# The programs answer from the install, with no display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/bin/quelt" --version) ||
  fault "quelt --version failed"
[[ $version =~ ^quelt\ [0-9]+(\.[0-9]+)*$ ]] || fault "quelt --version said: $version"
help=$("$root/bin/quelt-render" --help) || fault "quelt-render --help failed"
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/bin/quelt" --help) || fault "quelt --help failed"
[[ $usage == "Uso: quelt "* ]] || fault "quelt --help said: $usage"

# Desktop entry, AppStream record, MIME type.
quiet_check "desktop-file-validate" desktop-file-validate "$root/share/applications/quelt.desktop"
appstreamcli validate --no-net "$root/share/metainfo/org.quelt.Quelt.metainfo.xml" >/dev/null ||
  fault "appstreamcli validate:"$'\n'"$(appstreamcli validate --no-net "$root/share/metainfo/org.quelt.Quelt.metainfo.xml")"

# Manual pages: no warning from groff or man, and quelt-render's names every option of its table.
for page in "$root"/share/man/man1/*.1.gz; do
  quiet_check "groff on ${page##*/}" sh -c 'zcat "$1" | groff -k -man -ww -z' sh "$page"
  quiet_check "man on ${page##*/}" sh -c 'LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null' sh "$page"
done
# quelt(1) names every group and control of the plot dialog and every menu item, as the build's
# own dialog and menus list them, each in bold as a name of its own: "Líneas" is not named by
# "Líneas Ocultas". The page is set wide and unhyphenated, so that no name is broken, and each bold
# run (overstruck by grotty) is taken out whole, spaces included.
terms=$(QT_QPA_PLATFORM=offscreen "$QUELT_BUILD/app/quelt-manual-terms" 2>/dev/null) ||
  fault "quelt-manual-terms failed"
[ -n "$terms" ] || fault "quelt-manual-terms listed nothing"
bold_names=$(zcat "$root/share/man/man1/quelt.1.gz" | groff -k -man -Tutf8 -rLL=5000n -rHY=0 2>/dev/null |
  perl -CS -pe 's/(\X)\x08\1/\x01$1\x02/g; s/\x02( ?)\x01/$1/g' | grep -o $'\x01[^\x02]*\x02' | tr -d '\001\002')
while IFS= read -r term; do
  [ -n "$term" ] || continue
  grep -qxF -- "$term" <<<"$bold_names" || fault "quelt(1) does not name «$term» in bold"
done <<<"$terms"

# quelt-render's option table, as its build lists it: NAME ALIAS VALUES KIND CHOICES, tab-separated.
table=$("$QUELT_BUILD/tools/quelt-render-completion" --list) || fault "quelt-render-completion --list failed"
names=$(cut -f1,2 <<<"$table" | tr '\t' '\n' | grep -vx -- - | sort)
[ -n "$names" ] || fault "no options in quelt-render's table"
# --help lists the table's options and no other.
helped=$(printf '%s\n' "$help" | grep -oE '^  +(-[a-zA-Z]|--[a-z-]+)(, --[a-z-]+)?' | grep -oE -- '--?[a-z-]+' | sort -u)
[ "$helped" = "$names" ] || fault "quelt-render --help lists"$'\n'"$helped"$'\n'"where the table has"$'\n'"$names"
manual=$(zcat "$root/share/man/man1/quelt-render.1.gz" | groff -k -man -Tascii -P -cbou 2>/dev/null)
for option in $names; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$manual" || fault "quelt-render(1) does not name $option"
done

# Bash completion: it parses, and it offers the options, the angle names and the file types.
completion=$root/share/bash-completion/completions/quelt-render
quiet_check "bash -n on the completion" bash -n "$completion"
scratch=$stage/files
mkdir -p "$scratch"
touch "$scratch"/{silla.ecu,silla.png,silla.svg,silla.stl,silla.gif,notas.txt}
# complete WORDS...: what the completion offers for the last word, sorted, one a line.
complete_words() {
  (
    cd "$scratch" || exit 1
    PATH=$root/bin:$PATH
    source /usr/share/bash-completion/bash_completion
    source "$completion"
    COMP_WORDS=(quelt-render "$@")
    COMP_CWORD=$#
    COMP_LINE="quelt-render $*"
    COMP_POINT=${#COMP_LINE}
    _quelt_render quelt-render "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort
  )
}
expect_completion() {
  local want=$1 got
  shift
  got=$(complete_words "$@" | tr '\n' ' ')
  [ "$got" = "$want" ] || fault "completion of '$*': '$got', not '$want'"
}
expect_completion "inclination rotation " --sweep ""
expect_completion "rotation " --sweep r
expect_completion "" --sweep rotation ""
expect_completion "bl br none tl tr " --label ""
expect_completion "silla.ecu " ""
expect_completion "- silla.png " -o ""
expect_completion "- silla.svg " --svg ""
expect_completion "- silla.stl " --stl ""
expect_completion "silla.ecu " --save s
expect_completion "" --mesh ""
expect_completion "silla.ecu " --quiet ""
# Every option of the table is offered, and its value completes as its row says.
offered=$(complete_words -)
while IFS=$'\t' read -r name alias values kind choices; do
  grep -qx -- "$name" <<<"$offered" || fault "the completion does not offer $name"
  for given in "$name" "$alias"; do
    [ "$given" != - ] || continue
    case $kind in
      none) want="silla.ecu " ;;
      text) want="" ;;
      words) want=$(tr ' ' '\n' <<<"$choices" | sort | tr '\n' ' ') ;;
      file) want=$(cd "$scratch" && printf '%s ' *."$choices") ;;
      file-or-stdout) want="- $(cd "$scratch" && printf '%s ' *."$choices")" ;;
      *) fault "the table gives $name an unknown kind, $kind"; continue ;;
    esac
    expect_completion "$want" "$given" ""
    # The values after the first are free text.
    earlier=()
    for ((later = 2; later <= values; later++)); do
      earlier+=(x)
      expect_completion "" "$given" "${earlier[@]}" ""
    done
  done
done <<<"$table"

# The MIME database built from the staged package knows equation files.
if update-mime-database "$root/share/mime" 2>/dev/null; then
  grep -q '^[0-9]*:application/x-quelt-equation:\*\.ecu$' "$root/share/mime/globs2" ||
    fault "the MIME database does not know *.ecu"
else
  fault "update-mime-database refused share/mime/packages/quelt-equation.xml"
fi

if ((faults)); then
  echo "check-install: $faults fault(s)" >&2
  exit 1
fi
echo "check-install: the staged install is complete and valid"
