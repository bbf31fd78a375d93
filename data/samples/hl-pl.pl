#!/usr/bin/perl
# A small Perl sample.
use strict;
my $name = "world";
my @items = (1, 2, 3);
foreach my $i (@items) {
    print "hello $name $i\n";
}
print 'done', "\n";
