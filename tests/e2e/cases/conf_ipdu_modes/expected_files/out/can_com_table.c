/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x100, CAN_COM_DATAID_IS_CANID },
	{ 0x101, CAN_COM_DATAID_IS_CANID },
	{ 0x102, CAN_COM_DATAID_IS_CANID },
	{ 0x103, CAN_COM_DATAID_IS_CANID },
	{ 0x200, CAN_COM_DATAID_IS_CANID },
	{ 0x201, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {
	{ 0x200, 2, 100, 100,
		CAN_COM_GET_DATA_CANCEL, CAN_COM_GET_DATA_AND_0,
		{ 0xbe, 0xef, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x201, 5, 4294967295, 4294967295,
		CAN_COM_GET_DATA_8BYTE, CAN_COM_GET_DATA_CANCEL,
		{ 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00 }
	}
};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x100, 0x100, CAN_COM_EVENT_MODE, CAN_TRUE,
		2, 0, 0,
		{ 0x0f, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x101, 0x101, CAN_COM_PERIODIC_MODE, CAN_FALSE,
		8, 30, 250,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09 }
	},
	{ 0x102, 0x102, CAN_COM_EVENT_PERIODIC_MODE, CAN_TRUE,
		2, 5, 40,
		{ 0x40, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x103, 0x103, CAN_COM_CHGSND_PERIODIC_MODE, CAN_FALSE,
		1, 6, 60,
		{ 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};


