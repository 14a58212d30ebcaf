/*
 * can_com_api.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_API_H
#define CAN_COM_API_H


/* 送受信データ共用体定義 */
union APIDataType {
	/* The reserved fields pad each struct to 64 bits, the size of byte and word; their numbering
	   restarts in each struct. */
	struct {
		UINT8	reserved1:8;
		UINT8	ma:4;
		UINT8	reserved2:4;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} a_def;
	struct {
		UINT8	mb:1;
		UINT8	reserved1:7;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} b_def;
	/* A UINT8 bit-field cannot be wider than 8 bits, so longer messages are split at byte
	   boundaries: mc into 8 + 4 bits, mc2 into 4 + 8 + 8 + 8 + 4. */
	struct {
		UINT8	reserved1:8;
		UINT8	mc_1:8;
		UINT8	mc_2:4;
		UINT8	mc2_1:4;
		UINT8	mc2_2:8;
		UINT8	mc2_3:8;
		UINT8	mc2_4:8;
		UINT8	mc2_5:4;
		UINT8	reserved2:4;
		UINT8	reserved3:8;
	} c_def;
	/* md starts after one reserved bit, so its 24 bits touch four bytes: 7 + 8 + 8 + 1. */
	struct {
		UINT8	reserved1:8;
		UINT8	reserved2:1;
		UINT8	md_1:7;
		UINT8	md_2:8;
		UINT8	md_3:8;
		UINT8	md_4:1;
		UINT8	reserved3:7;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
	} d_def;
	struct {
		UINT8	reserved1:3;
		UINT8	me:5;
		UINT8	reserved2:8;
		UINT8	reserved3:8;
		UINT8	reserved4:8;
		UINT8	reserved5:8;
		UINT8	reserved6:8;
		UINT8	reserved7:8;
		UINT8	reserved8:8;
	} e_def;
	UINT8 byte[8];
	/* Overlays the same eight bytes; the value read depends on the target's byte order. */
	UINT16 word[4];
};

/* APIバッファ外部参照 */
extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];
/* The sizes come from can_com_def.h, which must be included first. */
extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];

/* ユーザアクセス用マクロ */
#define  ma	api_snddata[0].a_def.ma
/* These macros must follow the union, or they would rewrite its member declarations. */
#define  mb	api_snddata[1].b_def.mb
#define  mc_1	api_rcvdata[0].c_def.mc_1
#define  mc_2	api_rcvdata[0].c_def.mc_2
#define  mc2_1	api_rcvdata[0].c_def.mc2_1
#define  mc2_2	api_rcvdata[0].c_def.mc2_2
#define  mc2_3	api_rcvdata[0].c_def.mc2_3
#define  mc2_4	api_rcvdata[0].c_def.mc2_4
#define  mc2_5	api_rcvdata[0].c_def.mc2_5
#define  md_1	api_rcvdata[1].d_def.md_1
#define  md_2	api_rcvdata[1].d_def.md_2
#define  md_3	api_rcvdata[1].d_def.md_3
#define  md_4	api_rcvdata[1].d_def.md_4
#define  me	api_snddata[2].e_def.me

#endif	/* ! CAN_COM_API_H */

