/*
 * Test stand-in for the target's COM layer header: the table row types and
 * the mode and data-length constants that can_com_table.c uses.
 */
#ifndef CAN_COM_EXT_H
#define CAN_COM_EXT_H

/* Where the data ID of a frame is: the CAN ID itself or the first data byte. */
#define CAN_COM_DATAID_IS_CANID (0)
#define CAN_COM_DATAID_IS_DATA (1)

/* Transmission modes. */
#define CAN_COM_EVENT_MODE (0)
#define CAN_COM_PERIODIC_MODE (1)
#define CAN_COM_EVENT_PERIODIC_MODE (2)
#define CAN_COM_CHGSND_PERIODIC_MODE (3)

/* What to do with a received frame that is longer or shorter than expected. */
#define CAN_COM_GET_DATA_8BYTE (0)
#define CAN_COM_GET_DATA_AND_0 (1)
#define CAN_COM_GET_DATA_ONLY (2)
#define CAN_COM_GET_DATA_CANCEL (3)

typedef struct {
	UINT16 canid;
	UINT8 pos;
} CANIDType;

typedef struct {
	UINT16 dataid;
	UINT8 dlc;
	UINT32 mask;
	UINT32 timeout;
	UINT8 dlcsizeover;
	UINT8 dlcsizeunder;
	UINT8 def[8];
} CANRcvDataType;

typedef struct {
	UINT16 dataid;
	UINT16 canid;
	UINT8 sndmode;
	UINT8 usesndinterval;
	UINT8 dlc;
	UINT32 timeoffset;
	UINT32 timeperiod;
	UINT8 def[8];
} CANSndDataType;

#endif
