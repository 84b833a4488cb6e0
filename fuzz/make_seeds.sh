#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from the suite's own files and from files
# written by real tools (lame). Run it again after a format change; the seeds are kept
# in the repository so that every build replays them.
set -euo pipefail
cd "$(dirname "$0")"
here=$PWD
files=../data/files
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
seed() {  # seed TARGET NAME < bytes
  mkdir -p "corpus/$1"
  cat > "corpus/$1/$2"
}

# Settings and profile files.
printf '[Options]\r\nSkin=default.skin\r\nVolume=80\r\n; a comment\r\n[Other]\r\nKey = "quoted value" \r\n' | seed ini options.ini
printf '[Settings]\nSkin=/home/me/skins/compact.skin\nSkinPath=\nLeft=120\n\n[Playlist]\nFile1=a.mp3\n' | seed ini player.ini
printf 'no section=1\n[\n]=\n[A]]\nk\n=v\n' | seed ini odd.ini
cp corpus/ini/*.ini "$tmp/" && mkdir -p corpus/settings && cp "$tmp"/*.ini corpus/settings/

# Usage time.
printf '3 days 04:05:06\r\n' | seed usage days.dat
printf '00:59:59\n' | seed usage clock.dat
printf '12345 days 23:59:59' | seed usage long.dat

# Skins: the suite's own, and a few element lines of every kind.
mkdir -p corpus/skin_load corpus/tips corpus/links
cp "$files"/*.skin corpus/skin_load/
cat > "$tmp/elements.skin" <<'SKIN'
RU-Vud Skin
every element once
200,100
200,50
200,20
main.bmp,res.bmp
1,5,0,0,0,0,0,0
B1,0,0,20,20,0,0,P,Play
K2,20,0,20,20,0,0,,Link,good.skin
L1,40,0,60,12,0,0,0,-8,Arial:BIU,~tip
I1,100,0,5,5,255,0,0,3,light
S1,0,30,100,0,0,0,8,8,position
S4,0,40,0,30,8,0,4,30,level
D1,0,50,0,0,9,12,4,0,1,0,time
D6,0,70,0,20,6,9,0,1,0,-12,title
C1,150,0,40,40,cover
X1,0,80,100,20,0,0,0,10,10,10,8,Arial,list
N4
P0,0
P200,0
P200,100
P0,100
R0,pic.bmp
?0,nopic
W0,64,32
W1,400,200
Z1,0,0,32,16,4,4
:nopic
U
; a comment
/,free text
E
SKIN
cp "$tmp/elements.skin" corpus/skin_load/
cat > "$tmp/import.skin" <<'SKIN'
RU-Vud Skin
import mode
100,50
100,50
100,20
*,pictures
"Pictures (*.bmp)|*.bmp",face.bmp
1,1,0,0,0,0,0,0
M8,2,4,4
P0,0
P10,0
P10,10
P0,10
P20,20
P30,20
P30,30
P20,30
R2,pic.bmp
?1,have
R0,missing.bmp
:have
U
SKIN
cp "$tmp/import.skin" corpus/skin_load/
mkdir -p corpus/skin_fields
for s in corpus/skin_load/*; do { printf '\x1b'; cat "$s"; } > "corpus/skin_fields/$(basename "$s")"; done
printf '\x42"quoted, with comma",x\r\n  blanks ,1.5,2.5,-3\rlone cr\n"open quote\n' | seed skin_fields quotes

# Lists.
printf '#EXTM3U\r\n#EXTINF:123,Artist - Title\r\nsongs\\one.mp3\r\nC:\\music\\two.mp3\r\n/abs/three.mp3\r\n\r\nfour.ogg\r' | seed m3u windows.m3u
printf 'one.mp3\ntwo.mp3\nsub/three.mp3\n' | seed m3u plain.m3u
printf '[playlist]\r\nNumberOfEntries=2\r\nFile1=one.mp3\r\nTitle1=One\r\nFile2=C:\\two.mp3\r\nLength2=-1\r\nVersion=2\r\n' | seed pls list.pls
printf '[playlist]\nFile1=\nFile=x\nFile3=http://example.invalid/stream\n' | seed pls odd.pls
printf 'one.ra\r\n# a comment\r\nfile:///music/two.ra\r\nrtsp://example.invalid/three.rm\r\nC:\\x.ra\r\n' | seed ram list.ram
printf 'http://example.invalid/a.ra\nsub/b.ra\n' | seed ram stream.ram

# Alarms, tips, links.
printf 'MTWRFSU 07:00 07:30 wake up\r\nM       22:00 22:15\r\nx\r\n\r\n' | seed alarms week.txt
printf 'S 00:00 23:59\n' | seed alarms sunday.txt
cp "$files/TIPOFDAY.TXT" corpus/tips/
printf 'one tip\rtwo tips\r\nthree\n' | seed tips mixed.txt
cp "$files/Links.TXT" corpus/links/
printf '1 - first\n\n2 - second' | seed links short.txt

# MP3 and wave files written by lame: with an ID3v2 block, with an ID3v1 tag only, and
# the wave lame decodes them to.
# A rising tone, so the seeds come out the same each time.
python3 -c 'import struct,sys; sys.stdout.buffer.write(b"".join(struct.pack("<h", (i * 97) % 20000 - 10000) for i in range(1600)))' > "$tmp/noise.raw"
lame --quiet -r -s 8 -m m --bitwidth 16 --signed --little-endian -b 32 --tt Title --ta Artist "$tmp/noise.raw" "$tmp/v2.mp3" 2>/dev/null
lame --quiet -r -s 8 -m m --bitwidth 16 --signed --little-endian -b 32 --id3v1-only --tt Title --ta Artist --ty 1999 --tg Rock "$tmp/noise.raw" "$tmp/v1.mp3" 2>/dev/null
lame --quiet -r -s 8 -m m --bitwidth 16 --signed --little-endian -V 5 "$tmp/noise.raw" "$tmp/vbr.mp3" 2>/dev/null
mkdir -p corpus/mp3 corpus/wave
cp "$tmp/v2.mp3" "$tmp/v1.mp3" "$tmp/vbr.mp3" corpus/mp3/
lame --quiet --decode "$tmp/v1.mp3" corpus/wave/decoded.wav
# A wave with a chunk before its format, and one cut short.
{ printf 'RIFF\x30\x00\x00\x00WAVELIST\x04\x00\x00\x00INFOfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x04\x00\x00\x00\x01\x00\x02\x00'; } > corpus/wave/list-chunk.wav
head -c 60 corpus/wave/decoded.wav > corpus/wave/short.wav
# CUE sheets over the target's own a.bin and b.wav: two files with gaps, and a mixed one.
printf 'REM COMMENT "made by hand"\r\nFILE "a.bin" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    INDEX 00 00:00:04\r\n    INDEX 01 00:00:05\r\nFILE "b.wav" WAVE\r\n  TRACK 03 AUDIO\r\n    PREGAP 00:00:02\r\n    INDEX 01 00:00:00\r\n    POSTGAP 00:00:01\r\n' | seed cue two-files.cue
printf 'FILE "a.bin" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:00:03\n  TRACK 03 AUDIO\n    INDEX 01 99:00:00\nFILE gone.bin MOTOROLA\n  TRACK 04 AUDIO\n    INDEX 01 00:00:00\n' | seed cue mixed.cue
echo "seeds written under $here/corpus"
