/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	struct {
		UINT8	level:8;
		/* The seven fillers pad the struct to the eight bytes of the byte view, since level fills
		   only the first. */
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} changes_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
/* CAN_COM_NUM_SNDDATA must be defined before this header is included. */
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  level	api_snddata[0].changes_def.level

#endif	/* ! CAN_COM_API_H */

