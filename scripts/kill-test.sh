#!/usr/bin/env bash
# Kills quarn-run with SIGKILL or SIGTERM at random moments of its run, many times, and checks
# after each kill that the project and its CPT side file were never damaged:
#   - each file is whole: byte for byte either the version before the run or the one its save
#     writes (every other round the project is prepared so that its save changes both files;
#     in the others its save writes the same bytes again);
#   - a project file of one save beside a CPT side file of the other stands only with the
#     marker of a save cut between its renames, and the next open says so;
#   - a cut save the next open keeps beside the project differs from the files in place: one
#     that only repeats them is removed without a word;
#   - the next start removes what the killed run left (temporary files, run folder, lock),
#     and a final run leaves nothing behind.
#
#   scripts/kill-test.sh [ROUNDS]          (default 300)
#   QUARN_BUILD=build/ci                   build folder holding bin/quarn-run
#   KILL_MAX_MS=...                        kills fall in 0..KILL_MAX_MS ms (default: 1.2 times
#                                          a whole run, measured first)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-300}
build=${QUARN_BUILD:-build/ci}
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
tool="$build/bin/quarn-run"
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quarn-kill-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp" # the run folders, where the test can see them
mkdir -p "$TMPDIR" "$work/p" "$work/ref"

# Version A, as the files lie before each run: print interval 0 and CPT values with two
# digits. The save writes version B: print interval 1, CPT values with three.
project="$work/p/Pile.qr7d"
cpt="$work/p/Pile.cpt"
title=$(head -c 200000 /dev/zero | tr '\0' 'T') # a long title makes the save take a while
{ printf '%s\r\n' "$title"; tail -n +2 examples/english/PipeSandClay.qr7d; } |
  sed 's/^1 5 8 0 \r$/1 0 8 0 \r/' >"$work/ref/A.qr7d"
sed -E 's/([0-9])\.([0-9])0E/\1.\2E/g' examples/english/PipeSandClay.cpt >"$work/ref/A.cpt"
cmp -s "$work/ref/A.qr7d" <(sed 's/^1 0 8 0 \r$/1 5 8 0 \r/' "$work/ref/A.qr7d") &&
  { echo "version A does not differ from the example" >&2; exit 2; }

restore() { # [version] (default A)
  cp "$work/ref/${1:-A}.qr7d" "$project"
  cp "$work/ref/${1:-A}.cpt" "$cpt"
  rm -f "$work/p/Pile.qr7d.unfinished~"
}

# Version B and the time of a whole run: the shorter of two, since the first may wait for the
# disk and would spread the kills past the end of the runs that follow.
whole_ms=
for _ in 1 2; do
  restore
  start=$(date +%s%N)
  "$tool" "$project" >"$work/first.txt" 2>&1 || { cat "$work/first.txt"; exit 2; }
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ -z "$whole_ms" ] || [ "$ms" -lt "$whole_ms" ] && whole_ms=$ms
done
cp "$project" "$work/ref/B.qr7d"
cp "$cpt" "$work/ref/B.cpt"
cmp -s "$work/ref/A.qr7d" "$work/ref/B.qr7d" && { echo "the save did not change the project" >&2; exit 2; }
cmp -s "$work/ref/A.cpt" "$work/ref/B.cpt" && { echo "the save did not change the CPT file" >&2; exit 2; }
max_ms=${KILL_MAX_MS:-$(( whole_ms * 12 / 10 + 1 ))}
echo "a whole run takes ${whole_ms} ms; kills fall in 0..${max_ms} ms; ${rounds} rounds"

which_version() { # file reference-stem -> A, B or damaged
  if cmp -s "$1" "$work/ref/A.$2"; then echo A
  elif cmp -s "$1" "$work/ref/B.$2"; then echo B
  else echo damaged; fi
}

kept_copies() { find "$work/p" -maxdepth 1 -name 'Pile (unfinished save *).qr7d' | sort; }

declare -A seen=()
damaged=0 mixed_unmarked=0 mixed_marked=0 note_missing=0 left_over=0 finished=0
kept_differing=0 kept_same=0 note_needless=0
for ((round = 1; round <= rounds; round++)); do
  start_version=A
  [ $((round % 2)) -eq 0 ] && start_version=B # the save writes what is there already
  restore "$start_version"
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (max_ms * 1000 + 1) ))
  signal=KILL
  [ $((RANDOM % 2)) -eq 0 ] && signal=TERM
  "$tool" "$project" >"$work/out.txt" 2>&1 &
  pid=$!
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  if kill -"$signal" "$pid" 2>/dev/null; then :; else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true

  p=$(which_version "$project" qr7d)
  c=$(which_version "$cpt" cpt)
  marker=no
  [ -e "$work/p/Pile.qr7d.unfinished~" ] && marker=yes
  temps=$(find "$work/p" -name '*.saving~*' | wc -l)
  runs=$(find "$TMPDIR" -maxdepth 1 -name 'quarn-run-*' | wc -l)
  lock=no
  [ -e "$project.lock" ] && lock=yes
  state="project $p, CPT $c, marker $marker"
  seen["$state"]=$(( ${seen["$state"]:-0} + 1 ))
  [ $((temps + runs)) -gt 0 ] || [ "$lock" = yes ] && seen["left: temporary files, run folder or lock"]=$(( ${seen["left: temporary files, run folder or lock"]:-0} + 1 ))

  if [ "$p" = damaged ] || [ "$c" = damaged ]; then
    damaged=$((damaged + 1))
    echo "round $round (${delay_us} us): $state" >&2
    cp "$project" "$work/damaged-$round.qr7d"; cp "$cpt" "$work/damaged-$round.cpt"
  elif [ "$marker" = yes ]; then
    # The next open: a mixed pair is named (and its save mends it); a cut save is kept only
    # when it differs from the files in place, and one that repeats them is not spoken of.
    cp "$project" "$work/before.qr7d"; cp "$cpt" "$work/before.cpt"
    kept_copies >"$work/kept-before.txt"
    "$tool" "$project" >"$work/open.txt" 2>&1 || true
    if [ "$p" != "$c" ]; then
      mixed_marked=$((mixed_marked + 1))
      grep -q "did not finish" "$work/open.txt" || note_missing=$((note_missing + 1))
    elif [ "$start_version" = B ] && grep -q "did not finish" "$work/open.txt"; then
      note_needless=$((note_needless + 1))
      echo "round $round (${delay_us} us): $state; the open spoke of a save that repeated the files" >&2
    fi
    while IFS= read -r copy; do
      if cmp -s "$copy" "$work/before.qr7d" && cmp -s "${copy%.qr7d}.cpt" "$work/before.cpt"; then
        kept_same=$((kept_same + 1))
        echo "round $round (${delay_us} us): $state; kept a copy equal to the project: $copy" >&2
      else
        kept_differing=$((kept_differing + 1))
      fi
      rm -f "$copy" "${copy%.qr7d}.cpt"
    done < <(comm -13 "$work/kept-before.txt" <(kept_copies))
  elif [ "$p" != "$c" ]; then
    mixed_unmarked=$((mixed_unmarked + 1))
    echo "round $round (${delay_us} us): $state" >&2
  fi
done

# A last run removes what the killed ones left and leaves nothing itself.
restore
"$tool" "$project" >"$work/last.txt" 2>&1 || { cat "$work/last.txt"; exit 1; }
left_over=$(( $(find "$work/p" -name '*.saving~*' -o -name '*.lock' -o -name '*.unfinished~' | wc -l)
              + $(find "$TMPDIR" -mindepth 1 -maxdepth 1 | wc -l) ))

echo "outcomes after a kill:"
for state in "${!seen[@]}"; do printf '  %5d  %s\n' "${seen[$state]}" "$state"; done | sort -k2
echo "runs that ended before their kill: $finished"
echo "damaged files: $damaged; mixed pairs without the marker: $mixed_unmarked;" \
  "mixed pairs with the marker: $mixed_marked (open without its note: $note_missing);" \
  "cut saves kept: $kept_differing differing, $kept_same equal to the project;" \
  "notes on saves that repeated the files: $note_needless;" \
  "left after the last run: $left_over"
[ $((damaged + mixed_unmarked + note_missing + kept_same + note_needless + left_over)) -eq 0 ]
