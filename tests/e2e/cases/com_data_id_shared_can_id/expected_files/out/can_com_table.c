/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x300, CAN_COM_DATAID_IS_DATA },
	{ 0x301, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {
	{ 0x001, 2, 40, 40,
		CAN_COM_GET_DATA_8BYTE, CAN_COM_GET_DATA_CANCEL,
		{ 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	},
	{ 0x002, 2, 0, 0,
		CAN_COM_GET_DATA_8BYTE, CAN_COM_GET_DATA_ONLY,
		{ 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x301, 0x301, CAN_COM_CHGSND_PERIODIC_MODE, CAN_FALSE,
		8, 0, 200,
		{ 0xde, 0xad, 0xbe, 0xef, 0x00, 0x00, 0x00, 0x00 }
	}
};


