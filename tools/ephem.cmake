# vorla-ephem: the Moon report on the command line.
