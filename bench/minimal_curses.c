/* The yardstick of the start-up and memory benchmarks: about the smallest curses program that
 * shows one whole 80 x 25 screen in colour and waits for a key. */
#include <curses.h>
#include <locale.h>

int main(void) {
  setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_BLUE, COLOR_BLACK);
  cchar_t shade;
  setcchar(&shade, L"\u2593", A_NORMAL, 1, NULL);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) mvadd_wch(row, column, &shade);
  }
  refresh();
  getch();
  endwin();
  return 0;
}
