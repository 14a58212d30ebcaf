/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	struct {
		UINT8	reserved1:3;
		UINT8	a:2;
		/* The 8-bit gap between a and b_1 crosses a byte boundary, so it becomes two fillers of 3
		   and 5 bits, each with its own number. */
		UINT8	reserved2:3;
		UINT8	reserved3:5;
		/* A 14-bit value in three parts: 3 + 8 + 3. */
		UINT8	b_1:3;
		UINT8	b_2:8;
		UINT8	b_3:3;
		UINT8	reserved4:5;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:2;
		UINT8	c:1;
		UINT8	reserved8:5;
		UINT8	reserved9:8;
	} tx_def;
	struct {
		/* Filler numbers restart in each struct, as member names only have to be unique within
		   one. */
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:1;
		UINT8	d:2;
		UINT8	reserved4:5;
		UINT8	reserved5:6;
		/* Starts at bit 30, leaving 2 bits in byte 3; the 20 bits split as 2 + 8 + 8 + 2. */
		UINT8	e_1:2;
		UINT8	e_2:8;
		UINT8	e_3:8;
		UINT8	e_4:2;
		UINT8	reserved6:6;
		UINT8	reserved7:8;
	} rx_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  a	api_snddata[0].tx_def.a
#define  b_1	api_snddata[0].tx_def.b_1
#define  b_2	api_snddata[0].tx_def.b_2
#define  b_3	api_snddata[0].tx_def.b_3
#define  c	api_snddata[0].tx_def.c
#define  d	api_rcvdata[0].rx_def.d
#define  e_1	api_rcvdata[0].rx_def.e_1
#define  e_2	api_rcvdata[0].rx_def.e_2
#define  e_3	api_rcvdata[0].rx_def.e_3
#define  e_4	api_rcvdata[0].rx_def.e_4

#endif	/* ! CAN_COM_API_H */

