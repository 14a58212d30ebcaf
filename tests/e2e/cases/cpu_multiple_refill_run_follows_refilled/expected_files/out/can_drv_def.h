/*
 * can_drv_def.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_DRV_DEF_H
#define CAN_DRV_DEF_H

#define CAN_BAUDRATE		(CAN_DRV_500KBPS)	/* CAN ボーレート選択				*/
#define CAN_CH				(CAN_DRV_CH0)		/* CANチャンネル選択				*/
#define CAN_CLK				(CAN_DRV_CLK_32MHZ)	/* CPUクロック周波数の選択			*/
#define CAN_NUM_TQ			(CAN_DRV_16TQ)		/* TQ値の選択						*/
#define CAN_PORT_IN			(CAN_DRV_USE_P83)	/* 使用するCAN入力ポート選択		*/
#define CAN_PORT_OUT		(CAN_DRV_USE_P82)	/* 使用するCAN出力ポート選択		*/
#define CAN_DRV_SLEEPMODE	(CAN_TRUE)			/* CANのSleep許可/禁止				*/
#define CAN_DRV_RCVINT		(CAN_TRUE)			/* CAN受信割込 使用/未使用			*/
#define CAN_DRV_NM_SND		(CAN_TRUE)			/* NM送信設定 使用/未使用			*/
#define CAN_DRV_COM_SND		(CAN_TRUE)			/* COM送信設定 使用/未使用			*/
#define CAN_DRV_NM_RCV		(CAN_TRUE)			/* NM受信設定 使用/未使用			*/
#define CAN_DRV_POL_RCV		(CAN_TRUE)			/* CANポーリング受信を使用/未使用	*/
#define CAN_DRV_COM_RCV		(CAN_FALSE)			/* COM受信設定 使用/未使用			*/
#define CAN_DRV_ERR_CALL	(CAN_FALSE)			/* エラー通知設定 使用/未使用		*/
#define CAN_WKUPINT_LEVEL	(1)					/* CANWakeUp割り込みレベル			*/
#define CAN_RCVINT_LEVEL	(2)					/* CAN受信完了割り込みレベル		*/
#define CAN_SNDINT_LEVEL	(3)					/* CAN送信完了割り込みレベル		*/
#define CAN_ERRINT_LEVEL	(4)					/* CANエラー割り込みレベル			*/

/***** End of File *****/

#endif	/* ! CAN_DRV_DEF_H */

