/*
 * Minimal start-up of a test program run by qemu's user-mode emulation
 * (qemu-armeb for the big-endian build): main, then the exit system call
 * with main's value; test_print writes to standard output.
 */
int main(void);

static long sys3(long n, long a, long b, long c)
{
	register long r7 __asm__("r7") = n;
	register long r0 __asm__("r0") = a;
	register long r1 __asm__("r1") = b;
	register long r2 __asm__("r2") = c;
	__asm__ volatile("svc 0" : "+r"(r0) : "r"(r7), "r"(r1), "r"(r2) : "memory");
	return r0;
}

void test_print(const char *text)
{
	long n = 0;
	while (text[n]) ++n;
	sys3(4, 1, (long)text, n);
}

void _start(void)
{
	sys3(1, main(), 0, 0);
	for (;;) {}
}
