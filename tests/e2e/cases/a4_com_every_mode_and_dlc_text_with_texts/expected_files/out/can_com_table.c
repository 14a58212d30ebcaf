/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x000, CAN_COM_DATAID_IS_DATA },
	{ 0x012, CAN_COM_DATAID_IS_CANID },
	{ 0x7ff, CAN_COM_DATAID_IS_DATA },
	{ 0x100, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {
	{ 0x0ff, 8, 4294967295, 4294967295,
		CAN_COM_GET_DATA_8BYTE, CAN_COM_GET_DATA_AND_0,
		{ 0xff, 0xff, 0xf8, 0x9a, 0xbc, 0xde, 0xf0, 0x00 }
	},
	{ 0x010, 5, 0, 0,
		CAN_COM_GET_DATA_CANCEL, CAN_COM_GET_DATA_CANCEL,
		{ 0x10, 0x09, 0x1a, 0x2b, 0x00, 0x00, 0x00, 0x00 }
	}
};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x0000, 0x000, CAN_COM_EVENT_PERIODIC_MODE, CAN_TRUE,
		2, 5, 50,
		{ 0x00, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x012, 0x012, CAN_COM_CHGSND_PERIODIC_MODE, CAN_FALSE,
		1, 6, 60,
		{ 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x100, 0x100, CAN_COM_PERIODIC_MODE, CAN_FALSE,
		1, 0, 100,
		{ 0x15, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};


