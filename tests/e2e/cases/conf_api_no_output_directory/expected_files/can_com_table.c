/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x300, CAN_COM_DATAID_IS_CANID },
	{ 0x120, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {
	{ 0x120, 2, 0, 0,
		CAN_COM_GET_DATA_8BYTE, CAN_COM_GET_DATA_ONLY,
		{ 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x300, 0x300, CAN_COM_PERIODIC_MODE, CAN_FALSE,
		2, 0, 100,
		{ 0x55, 0xaa, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};


