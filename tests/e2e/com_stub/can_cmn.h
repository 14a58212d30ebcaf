/*
 * Test stand-in for the target's common CAN middleware header: just the
 * types and constants the generated COM sources use, so that they can be
 * checked with the host C compiler.
 */
#ifndef CAN_CMN_H
#define CAN_CMN_H

typedef unsigned char UINT8;
typedef unsigned short UINT16;
typedef unsigned long UINT32;

#define CAN_FALSE (0)
#define CAN_TRUE (1)

#endif
