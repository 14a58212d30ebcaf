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
		/* Starts 4 bits into byte 0 and runs to the middle of byte 5: 4 + 8 + 8 + 8 + 8 + 4 = 40
		   bits. */
		UINT8	W_1:4;
		UINT8	W_2:8;
		UINT8	W_3:8;
		UINT8	W_4:8;
		UINT8	W_5:8;
		UINT8	W_6:4;
		UINT8	reserved2:4;
		UINT8	X_1:8;
		UINT8	X_2:8;
	} tx_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  W_1	api_snddata[0].tx_def.W_1
/* No macro spans the whole 40-bit value; a caller has to combine the six parts, with W_1 as the
   most significant. */
#define  W_2	api_snddata[0].tx_def.W_2
#define  W_3	api_snddata[0].tx_def.W_3
#define  W_4	api_snddata[0].tx_def.W_4
#define  W_5	api_snddata[0].tx_def.W_5
#define  W_6	api_snddata[0].tx_def.W_6
#define  X_1	api_snddata[0].tx_def.X_1
#define  X_2	api_snddata[0].tx_def.X_2

#endif	/* ! CAN_COM_API_H */

