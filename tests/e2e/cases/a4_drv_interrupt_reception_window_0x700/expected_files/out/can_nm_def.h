/*
 * can_nm_def.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_NM_DEF_H
#define CAN_NM_DEF_H

 /***** Object CANNM *****/

#define CAN_ECU_NUM_NODE 	 (8) 		 /* ネットワークに繋がるノード最大数 */

#define CAN_NM_TTYP_LIMIT 	 ((UINT8)(100)) 		 /* Ttyp最大値 */
#define CAN_NM_TMAX_LIMIT 	 ((UINT16)(260)) 		 /* Tmax最大値 */
#define CAN_NM_TERR_LIMIT 	 ((UINT16)(1000)) 		 /* Terr最大値 */
#define CAN_NM_TWBS_LIMIT 	 ((UINT16)(1500)) 		 /* Twbs最大値 */
#define CAN_NM_RX_LIMIT 	 ((UINT8)(4)) 			 /* NMの受信不能カウンタ閾値 */
#define CAN_NM_TX_LIMIT 	 ((UINT8)(8)) 			 /* NMの送信不能カウンタ閾値 */

#define CAN_NM_NUM_RCVQUE 	 ((UINT8)(4)) 			 /* NMの受信キューの数 */
#define CAN_NM_NUM_SNDQUE 	 ((UINT8)(2)) 			 /* NMの送信キューの数 */

#define CAN_NM_NUM_DLC 		 ((UINT8)(8)) 			 /* DLC */ 

#define CAN_NM_MAIN_CYCLE 	 (10) 					 /* メイン1周期 */
#define CAN_NM_MY_CAN_ID 	 ((UINT16)(0x07ff)) 	 /* CANID */
#define CAN_NM_WINDOW_MASK 	 ((UINT16)(0x0700)) 	 /* ID Base Mask */ 

#endif	/* ! CAN_NM_DEF_H */

