/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	/* The three structs overlay the same eight bytes, so the array and index decide which one
	   applies. Filler names can repeat because each struct has its own member scope. */
	struct {
		UINT8	sd:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} d_def;
	struct {
		UINT8	sp:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} p_def;
	struct {
		UINT8	s1:8;
		UINT8	reserved1:8;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
	} r1_def;
	UINT8 byte[8];
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  sd	api_snddata[0].d_def.sd
/* Index 1 matches the second row of CANSNDDATA_TABLE, 0x011. */
#define  sp	api_snddata[1].p_def.sp
/* Receive buffers are a separate array, so numbering starts again at 0, here for 0x020. */
#define  s1	api_rcvdata[0].r1_def.s1

#endif	/* ! CAN_COM_API_H */

