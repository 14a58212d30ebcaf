/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	struct {
		UINT8	reserved1:6;
		/* Only two bits of byte 0 remain after the filler, so the third moves to NAME_2. The value
		   5 (binary 101) is stored as NAME_1 = 2 and NAME_2 = 1. */
		UINT8	NAME_1:2;
		UINT8	NAME_2:1;
		UINT8	reserved2:7;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} rx_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  NAME_1	api_rcvdata[0].rx_def.NAME_1
#define  NAME_2	api_rcvdata[0].rx_def.NAME_2

#endif	/* ! CAN_COM_API_H */

