#!/bin/sh
# A drive of 64 KiB for the full-disk test, a tmpfs mounted at DIRECTORY:
#   smalldrive.sh mount DIRECTORY | smalldrive.sh unmount DIRECTORY
# Mounting needs root. Where it cannot be had the directory stays an ordinary one, holding
# a note of why, and the test is skipped with that note.
set -u
action=$1
directory=$2
case $action in
  mount)
    mkdir -p "$directory"
    if ! mountpoint -q "$directory"; then
      if ! error=$(mount -t tmpfs -o size=64k,mode=0777 tmpfs "$directory" 2>&1); then
        rm -rf "${directory:?}"/*
        echo "no small drive: $error" >"$directory/not-a-small-drive"
        exit 0
      fi
    fi
    rm -rf "${directory:?}"/*
    ;;
  unmount)
    if mountpoint -q "$directory"; then
      umount "$directory"
    fi
    ;;
  *)
    echo "usage: $0 mount|unmount DIRECTORY" >&2
    exit 2
    ;;
esac
