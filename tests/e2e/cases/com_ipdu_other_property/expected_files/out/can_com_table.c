/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x010, CAN_COM_DATAID_IS_CANID },
	{ 0x020, CAN_COM_DATAID_IS_CANID },
	{ 0x030, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {
	{ 0x010, 1, 100, 100,
		CAN_COM_GET_DATA_8BYTE, CAN_COM_GET_DATA_ONLY,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x020, 1, 30, 30,
		CAN_COM_GET_DATA_CANCEL, CAN_COM_GET_DATA_ONLY,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x030, 0x030, CAN_COM_EVENT_MODE, CAN_FALSE,
		1, 0, 0,
		{ 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};


