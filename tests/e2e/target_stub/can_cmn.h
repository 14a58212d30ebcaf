/* Test stand-in for the target's common CAN header: basic types and the
 * boolean constants the generated driver files use. */
#ifndef CAN_CMN_H
#define CAN_CMN_H
#define far
typedef unsigned char UINT8;
typedef unsigned short UINT16;
#define CAN_TRUE 1
#define CAN_FALSE 0
#endif
