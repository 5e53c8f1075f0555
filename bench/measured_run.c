/* Runs a command with its standard output thrown away and prints, on one line, the time from its
 * start to its exit in microseconds, its peak resident memory in KiB (wait4's ru_maxrss) and its
 * exit code. The benchmarks that time whole processes start them through this small program: a
 * child's ru_maxrss counts the memory of the process that started it, up to its exec, and this
 * one holds almost none.
 * Usage: olvarine_bench_measured_run COMMAND [ARGUMENT...] */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_micros(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: olvarine_bench_measured_run COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  long long start = now_micros();
  pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0) _exit(126);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) return 2;
  long long micros = now_micros() - start;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  printf("%lld %ld %d\n", micros, usage.ru_maxrss, code);
  return 0;
}
