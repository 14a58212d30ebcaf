/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x200, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {

};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x200, 0x200, CAN_COM_EVENT_MODE, CAN_FALSE,
		8, 0, 0,
		{ 0x00, 0x00, 0x00, 0x00, 0xde, 0xad, 0xbe, 0xef }
	}
};


