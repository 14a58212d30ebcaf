/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	/* One 8-bit message and seven reserved bytes fill the 64 bits that byte and word overlay. */
	struct {
		UINT8	r:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} rx_def;
	struct {
		UINT8	g:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} gw_def;
	struct {
		UINT8	t:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} tx_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
/* Needs the array sizes of can_com_def.h before this point. */
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  r	api_rcvdata[0].rx_def.r
/* gw_def takes the second receive element, after rx_def. */
#define  g	api_rcvdata[1].gw_def.g
/* Sent data is counted from 0 again, in its own array. */
#define  t	api_snddata[0].tx_def.t

#endif	/* ! CAN_COM_API_H */

