/*
 *  can_com_table.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_ext.h"

/* CANIDとデータID関連テーブル */
const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {

};

/* 受信データ関連テーブル */
const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {

};

/* 送信データ関連テーブル */
const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {

};


