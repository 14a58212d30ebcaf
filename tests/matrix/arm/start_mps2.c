/*
 * Minimal start-up of a test program for Cortex-M4 under
 * qemu-system-arm -M mps2-an386 with semihosting: the vector table, .data
 * copied and .bss zeroed, main, and the semihosting calls that print a text
 * (SYS_WRITE0) and end the program (SYS_EXIT).
 */
extern unsigned long _sidata, _sdata, _edata, _sbss, _ebss, _estack;
int main(void);

static int semihost(int op, const void *arg)
{
	register int r0 __asm__("r0") = op;
	register const void *r1 __asm__("r1") = arg;
	__asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
	return r0;
}

void test_print(const char *text) { semihost(0x04, text); }

void reset_handler(void)
{
	unsigned long *src = &_sidata, *dst = &_sdata;
	while (dst < &_edata) *dst++ = *src++;
	for (dst = &_sbss; dst < &_ebss;) *dst++ = 0;
	main();
	semihost(0x18, (const void *)0x20026); /* ADP_Stopped_ApplicationExit */
	for (;;) {}
}

__attribute__((section(".vectors"), used)) static void (*const vectors[])(void) = {
	(void (*)(void))&_estack, reset_handler,
};
