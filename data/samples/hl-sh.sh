#!/bin/sh
# A small shell sample.
name="world"
count=3
for i in 1 2 3; do
  if [ "$i" -le $count ]; then
    echo "hello $name $i" 'again'
  fi
done
exit 0
