/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	/* The eight one-byte fields cover the same storage as byte[8], so writing one piece changes
	   one byte and leaves the other seven alone. */
	struct {
		UINT8	whole_1:8;
		UINT8	whole_2:8;
		UINT8	whole_3:8;
		UINT8	whole_4:8;
		UINT8	whole_5:8;
		UINT8	whole_6:8;
		UINT8	whole_7:8;
		UINT8	whole_8:8;
	} wide_def;
	UINT8 byte[8];
	/* Which byte of each pair is the high half depends on the target's byte order. */
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  whole_1	api_snddata[0].wide_def.whole_1
/* The inner whole_2 is not expanded again, because a macro is not replaced within its own
   expansion. */
#define  whole_2	api_snddata[0].wide_def.whole_2
#define  whole_3	api_snddata[0].wide_def.whole_3
#define  whole_4	api_snddata[0].wide_def.whole_4
#define  whole_5	api_snddata[0].wide_def.whole_5
#define  whole_6	api_snddata[0].wide_def.whole_6
#define  whole_7	api_snddata[0].wide_def.whole_7
#define  whole_8	api_snddata[0].wide_def.whole_8

#endif	/* ! CAN_COM_API_H */

