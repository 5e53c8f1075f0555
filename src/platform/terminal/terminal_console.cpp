// The ncurses terminal console comes here.
