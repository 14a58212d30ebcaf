/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	struct {
		UINT8	reserved1:4;
		/* The first declared field takes the high bits: the table defaults 0x0f, 0xf0 put 0xf in
		   s1_1 and 0xf in s1_2, together 0xff. */
		UINT8	s1_1:4;
		UINT8	s1_2:4;
		UINT8	reserved2:4;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} direct_def;
	struct {
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:4;
		/* Low half of byte 7, so the default 0x09 there reads as 9, and the table row needs the
		   full length of 8. */
		UINT8	s2:4;
	} periodic_def;
	struct {
		UINT8	reserved1:1;
		/* Seven bits here and one in the next byte. Defaults 0x40, 0x80 give s3_1 = 0x40 and s3_2
		   = 1, which join as (0x40 << 1) | 1 = 0x81. */
		UINT8	s3_1:7;
		UINT8	s3_2:1;
		UINT8	reserved2:7;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} mixed_def;
	struct {
		UINT8	s4:1;
		UINT8	reserved1:7;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} mixedext_def;
	struct {
		UINT8	s5_1:8;
		UINT8	s5_2:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
	} rx_def;
	struct {
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		/* Top bit of byte 4, set by the default 0x80; the row's length of 5 just reaches this
		   byte. */
		UINT8	s6:1;
		UINT8	reserved5:7;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} rx2_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  s1_1	api_snddata[0].direct_def.s1_1
#define  s1_2	api_snddata[0].direct_def.s1_2
#define  s2	api_snddata[1].periodic_def.s2
#define  s3_1	api_snddata[2].mixed_def.s3_1
#define  s3_2	api_snddata[2].mixed_def.s3_2
#define  s4	api_snddata[3].mixedext_def.s4
/* Element 0 matches the first receive row, 0x200, whose defaults 0xbe, 0xef fill these two parts. */
#define  s5_1	api_rcvdata[0].rx_def.s5_1
#define  s5_2	api_rcvdata[0].rx_def.s5_2
#define  s6	api_rcvdata[1].rx2_def.s6

#endif	/* ! CAN_COM_API_H */

