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
	{ 0x011, CAN_COM_DATAID_IS_CANID },
	{ 0x020, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {
	{ 0x020, 8, 4294967295, 4294967295,
		CAN_COM_GET_DATA_CANCEL, CAN_COM_GET_DATA_AND_0,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x010, 0x010, CAN_COM_EVENT_MODE, CAN_FALSE,
		8, 0, 0,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x011, 0x011, CAN_COM_PERIODIC_MODE, CAN_FALSE,
		8, 20, 10,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};


