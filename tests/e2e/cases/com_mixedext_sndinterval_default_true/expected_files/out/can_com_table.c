/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {
	{ 0x210, CAN_COM_DATAID_IS_CANID }
};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {

};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {
	{ 0x210, 0x210, CAN_COM_CHGSND_PERIODIC_MODE, CAN_TRUE,
		1, 0, 50,
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }
	}
};


