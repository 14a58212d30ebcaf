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
		UINT8	SIG_A:4;
		UINT8	reserved2:8;
		/* The 12 bits starting here cross a byte boundary and a UINT8 bit-field holds at most 8,
		   so they are split into 8 bits in byte 2 and 4 in byte 3. */
		UINT8	SIG_B_1:8;
		UINT8	SIG_B_2:4;
		UINT8	reserved3:4;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} TX1_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  SIG_A	api_snddata[0].TX1_def.SIG_A
/* Covers only the first 8 bits; the remaining 4 need SIG_B_2. */
#define  SIG_B_1	api_snddata[0].TX1_def.SIG_B_1
#define  SIG_B_2	api_snddata[0].TX1_def.SIG_B_2

#endif	/* ! CAN_COM_API_H */

