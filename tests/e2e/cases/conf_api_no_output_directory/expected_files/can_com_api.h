/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	struct {
		UINT8	st_1:8;
		UINT8	st_2:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
	} tx_def;
	struct {
		UINT8	reserved1:4;
		/* Agrees with the table's default first byte 0x03 when the first declared field takes the
		   high bits: reserved1 is 0 and cmd is 3. */
		UINT8	cmd:4;
		UINT8	reserved2:8;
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
#define  st_1	api_snddata[0].tx_def.st_1
#define  st_2	api_snddata[0].tx_def.st_2
/* Index 0 here is the receive row for 0x120, whereas index 0 of api_snddata is the send row for
   0x300. */
#define  cmd	api_rcvdata[0].rx_def.cmd

#endif	/* ! CAN_COM_API_H */

