#!/bin/sh
# Make every sound of the app with sox (effects) and espeak-ng (spoken words).
# All files: 16-bit mono WAV at 22050 Hz, short, peak-normalised to the same level
# so that no sound is much louder than another.
# Usage: tools/make_sounds.sh   (writes content/Sounds/*.wav and content/Sounds/Voices/*.wav)
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
OUT="$HERE/../content/Sounds"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT/Voices"

FMT="-r 22050 -c 1 -b 16"

# note NAME DURATION FREQ [extra synth args]: a plucked or sine note with a soft end
note() {
    sox -R -n $FMT "$TMP/$1.wav" synth "$2" "${4:-sine}" "$3" fade q 0.005 "$2" "$(echo "$2 * 0.8" | bc -l)"
}

# bell NAME DURATION FREQ: a sine with two quieter overtones and a ringing decay
bell() {
    sox -R -n $FMT "$TMP/$1_a.wav" synth "$2" sine "$3" fade l 0.002 "$2" "$2"
    sox -R -n $FMT "$TMP/$1_b.wav" synth "$2" sine "$(echo "$3 * 2.76" | bc -l)" fade l 0.002 "$2" "$2" vol 0.25
    sox -R -n $FMT "$TMP/$1_c.wav" synth "$2" sine "$(echo "$3 * 5.4" | bc -l)" fade l 0.002 "$(echo "$2 / 2" | bc -l)" "$(echo "$2 / 2" | bc -l)" vol 0.1
    sox -R -m "$TMP/$1_a.wav" "$TMP/$1_b.wav" "$TMP/$1_c.wav" $FMT "$TMP/$1.wav"
}

# finish SOURCE.wav NAME [DIR]: trim inaudible ends, bring the loudness (RMS) to one
# common level with a limiter against clipping, write the final file
finish() {
    dir="${3:-$OUT}"
    sox -R "$1" $FMT "$TMP/fin.wav" silence 1 5s 0.3% reverse silence 1 5s 0.3% reverse gain -n -2
    rms=$(sox -R "$TMP/fin.wav" -n stat 2>&1 | awk '/RMS +amplitude/{print $3}')
    k=$(echo "0.14 / $rms" | bc -l)
    if [ "$(echo "$k <= 1" | bc)" = 1 ]; then
        sox -R "$TMP/fin.wav" $FMT "$dir/$2.wav" vol "$k"
    else
        sox -R "$TMP/fin.wav" $FMT "$dir/$2.wav" gain -l "$(echo "20 * l($k) / l(10)" | bc -l)"
    fi
}

# say NAME TEXT: a friendly, bright voice
say() {
    espeak-ng -v en-gb+f3 -p 72 -s 145 -a 100 -w "$TMP/$1_raw.wav" "$2"
    sox -R "$TMP/$1_raw.wav" $FMT "$TMP/$1.wav" gain -8 highpass 120 treble +3 3000 compand 0.02,0.2 -60,-60,-30,-14,-10,-6,0,-3 -2 reverb 12 50 30
}

# --- taps and buttons -------------------------------------------------------
sox -R -n $FMT "$TMP/click.wav" synth 0.05 sine 1500-700 fade q 0.002 0.05 0.04
finish "$TMP/click.wav" Click
sox -R -n $FMT "$TMP/click2.wav" synth 0.09 pluck E6 fade q 0.002 0.09 0.07
finish "$TMP/click2.wav" Click2
sox -R -n $FMT "$TMP/click3.wav" synth 0.12 sine 500-1300 fade q 0.005 0.12 0.08
finish "$TMP/click3.wav" Click3
sox -R -n $FMT "$TMP/pop.wav" synth 0.08 sine 300-900 fade q 0.002 0.08 0.06
finish "$TMP/pop.wav" ClickButton
sox -R -n $FMT "$TMP/close.wav" synth 0.16 sine 900-350 fade q 0.005 0.16 0.1
finish "$TMP/close.wav" Close

# --- little tunes -----------------------------------------------------------
note m1 0.12 C5 pluck; note m2 0.12 E5 pluck; note m3 0.3 G5 pluck
sox -R "$TMP/m1.wav" "$TMP/m2.wav" "$TMP/m3.wav" "$TMP/moregame.wav"
finish "$TMP/moregame.wav" MoreGame

note r1 0.08 G6; note r2 0.08 B6; note r3 0.08 D7; note r4 0.25 G7
sox -R "$TMP/r1.wav" "$TMP/r2.wav" "$TMP/r3.wav" "$TMP/r4.wav" "$TMP/rate.wav" vol 0.7
finish "$TMP/rate.wav" RateUs

note a1 0.1 C5 pluck; note a2 0.1 E5 pluck; note a3 0.1 G5 pluck; note a4 0.4 C6 pluck
sox -R "$TMP/a1.wav" "$TMP/a2.wav" "$TMP/a3.wav" "$TMP/a4.wav" "$TMP/right.wav"
finish "$TMP/right.wav" RightAnswer

# a gentle "uh-oh": two soft falling notes, never harsh
note w1 0.16 A4 triangle; note w2 0.3 E4 triangle
sox -R "$TMP/w1.wav" "$TMP/w2.wav" "$TMP/wrong.wav" lowpass 2000
finish "$TMP/wrong.wav" WroungAnswer

note o1 0.09 G5; note o2 0.09 C6; note o3 0.2 E6
sox -R "$TMP/o1.wav" "$TMP/o2.wav" "$TMP/o3.wav" "$TMP/openscene.wav"
finish "$TMP/openscene.wav" OpenScene

# fanfare: a rising arpeggio and a held major chord
note f1 0.12 C5 pluck; note f2 0.12 E5 pluck; note f3 0.12 G5 pluck; note f4 0.12 C6 pluck
sox -R -n $FMT "$TMP/fc1.wav" synth 0.9 pluck C5 fade q 0.01 0.9 0.5
sox -R -n $FMT "$TMP/fc2.wav" synth 0.9 pluck E5 fade q 0.01 0.9 0.5
sox -R -n $FMT "$TMP/fc3.wav" synth 0.9 pluck G5 fade q 0.01 0.9 0.5
sox -R -n $FMT "$TMP/fc4.wav" synth 0.9 pluck C6 fade q 0.01 0.9 0.5
sox -R -m "$TMP/fc1.wav" "$TMP/fc2.wav" "$TMP/fc3.wav" "$TMP/fc4.wav" "$TMP/fchord.wav"
sox -R "$TMP/f1.wav" "$TMP/f2.wav" "$TMP/f3.wav" "$TMP/f4.wav" "$TMP/fchord.wav" "$TMP/win.wav" reverb 30
finish "$TMP/win.wav" Win

# --- chimes -----------------------------------------------------------------
bell v1 0.5 1318
finish "$TMP/v1.wav" Valide
bell fd1 0.35 1046; bell fd2 0.5 1568
sox -R "$TMP/fd1.wav" "$TMP/fd2.wav" "$TMP/fd.wav" reverb 20
finish "$TMP/fd.wav" FinishDrawing
bell cc1 0.08 1976; bell cc2 0.35 2637
sox -R "$TMP/cc1.wav" "$TMP/cc2.wav" "$TMP/coins.wav"
finish "$TMP/coins.wav" CollectCoins
bell b1 0.07 1568; bell b2 0.07 1976; bell b3 0.45 2637
sox -R -n $FMT "$TMP/bn.wav" synth 0.06 whitenoise fade q 0.001 0.06 0.05 highpass 3000 vol 0.4
sox -R "$TMP/bn.wav" "$TMP/b1.wav" "$TMP/b2.wav" "$TMP/b3.wav" "$TMP/buy.wav"
finish "$TMP/buy.wav" BuyItem

# --- paint ------------------------------------------------------------------
sox -R -n $FMT "$TMP/fill.wav" synth 0.22 sine 250-700 fade q 0.01 0.22 0.15 vol 0.9
sox -R -n $FMT "$TMP/filln.wav" synth 0.22 pinknoise fade q 0.01 0.22 0.2 lowpass 1200 vol 0.3
sox -R -m "$TMP/fill.wav" "$TMP/filln.wav" "$TMP/onfill.wav"
finish "$TMP/onfill.wav" OnFill
sox -R -n $FMT "$TMP/brush.wav" synth 0.3 brownnoise fade h 0.05 0.3 0.15 highpass 600 lowpass 4000
finish "$TMP/brush.wav" OnBrush
sox -R -n $FMT "$TMP/mag.wav" synth 0.25 sine 400-1600 fade q 0.01 0.25 0.1 tremolo 18 40
finish "$TMP/mag.wav" MagnifyGlass
sox -R -n $FMT "$TMP/undo.wav" synth 0.18 sine 1200-500 fade q 0.005 0.18 0.08 tremolo 25 30
finish "$TMP/undo.wav" Undo

# --- whooshes ---------------------------------------------------------------
sox -R -n $FMT "$TMP/whoosh.wav" synth 0.45 pinknoise fade h 0.2 0.45 0.25 bandpass 900 1.5 vol 2
sox -R -n $FMT "$TMP/whs.wav" synth 0.45 sine 300-900 fade h 0.2 0.45 0.25 vol 0.2
sox -R -m "$TMP/whoosh.wav" "$TMP/whs.wav" "$TMP/opencat.wav"
finish "$TMP/opencat.wav" OpenCategory
sox -R -n $FMT "$TMP/trash1.wav" synth 0.4 pinknoise fade h 0.05 0.4 0.3 bandpass 600 1 vol 2
sox -R -n $FMT "$TMP/trash2.wav" synth 0.4 sine 800-200 fade h 0.05 0.4 0.3 vol 0.3
sox -R -m "$TMP/trash1.wav" "$TMP/trash2.wav" "$TMP/trash.wav"
finish "$TMP/trash.wav" TrashBin

# camera: two soft clicks and a small chime
sox -R -n $FMT "$TMP/sh1.wav" synth 0.03 whitenoise fade q 0.001 0.03 0.02 bandpass 2500 1 vol 0.8
sox -R -n $FMT "$TMP/gap.wav" trim 0 0.05
bell sh2 0.4 1760
sox -R "$TMP/sh1.wav" "$TMP/gap.wav" "$TMP/sh1.wav" "$TMP/sh2.wav" "$TMP/photo.wav"
finish "$TMP/photo.wav" PhotoSaved

# --- spoken words -----------------------------------------------------------
say fillmode "Paint bucket!";      finish "$TMP/fillmode.wav" FillMode
say brushmode "Brush!";            finish "$TMP/brushmode.wav" BrushMode
say patternmode "Patterns!";       finish "$TMP/patternmode.wav" PatternMode
say glittermode "Glitter!";        finish "$TMP/glittermode.wav" GlitterMode
say stickersmode "Stickers!";      finish "$TMP/stickersmode.wav" StickersMode
say colormode "Colours!";          finish "$TMP/colormode.wav" ColorMode
say share "Share your art!";       finish "$TMP/share.wav" ShareYourArt
say save "Save your art!";         finish "$TMP/save.wav" SaveYourArt
say ask "Ask a grown-up!";         finish "$TMP/ask.wav" AskYourParent

# praise after a finished drawing
say voice1 "Well done!";           finish "$TMP/voice1.wav" Voice1 "$OUT/Voices"
say voice2 "Beautiful!";           finish "$TMP/voice2.wav" Voice2 "$OUT/Voices"
say voice3 "Great job!";           finish "$TMP/voice3.wav" Voice3 "$OUT/Voices"
say voice4 "Wow, amazing!";        finish "$TMP/voice4.wav" Voice4 "$OUT/Voices"
say voice5 "You did it!";          finish "$TMP/voice5.wav" Voice5 "$OUT/Voices"
say voice6 "So pretty!";           finish "$TMP/voice6.wav" Voice6 "$OUT/Voices"

ls "$OUT" "$OUT/Voices" | grep -c wav
