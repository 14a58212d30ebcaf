/*
 *  can_com_api.c
 *  DRAVEL Version 2.11
 */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_api.h"

/* 送受信データの実体 */
union APIDataType api_rcvdata[CAN_COM_NUM_RCVDATA];
/* Indexed by the access macros of can_com_api.h, separately from api_rcvdata. */
union APIDataType api_snddata[CAN_COM_NUM_SNDDATA];

