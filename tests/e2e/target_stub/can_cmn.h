/* Test stand-in for the target's common CAN header: the basic types and the
 * boolean constants the generated files use, and the target compiler's
 * `far' storage keyword, which the host compilers do not know. */
#ifndef CAN_CMN_H
#define CAN_CMN_H
#define far
typedef unsigned char UINT8;
typedef unsigned short UINT16;
typedef unsigned long UINT32;
#define CAN_TRUE (1)
#define CAN_FALSE (0)
#endif
