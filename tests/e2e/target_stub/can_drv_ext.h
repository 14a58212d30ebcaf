/* Test stand-in for the target driver's table declarations; it also uses
 * every option of can_drv_def.h so that each must expand to a constant. */
#ifndef CAN_DRV_EXT_H
#define CAN_DRV_EXT_H
#define CAN_DRV_MAX_SLOTNUM 16
#define CAN_DRV_MASKREG_NUM 3
#define CAN_DRV_ASU_MAX 256
#define CAN_DRV_NO_USE 0xFFFF
extern const far UINT16 CAN_SLOTID_TABLE[CAN_DRV_MAX_SLOTNUM];
extern const far UINT16 CAN_SLOTMASK_TABLE[CAN_DRV_MASKREG_NUM];
extern const far UINT8 CAN_ASU_TABLE_COM[CAN_DRV_ASU_MAX];
extern const far UINT8 CAN_ASU_TABLE_NM[CAN_DRV_ASU_MAX];
extern const int can_drv_options[18];
const int can_drv_options[18] = {
    CAN_BAUDRATE, CAN_CH, CAN_CLK, CAN_NUM_TQ, CAN_PORT_IN, CAN_PORT_OUT,
    CAN_DRV_SLEEPMODE, CAN_DRV_RCVINT, CAN_DRV_NM_SND, CAN_DRV_COM_SND,
    CAN_DRV_NM_RCV, CAN_DRV_POL_RCV, CAN_DRV_COM_RCV, CAN_DRV_ERR_CALL,
    CAN_WKUPINT_LEVEL, CAN_RCVINT_LEVEL, CAN_SNDINT_LEVEL, CAN_ERRINT_LEVEL};
#endif
