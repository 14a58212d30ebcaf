/* Test stand-in for the target driver's option constants. */
#ifndef CAN_DRV_CSW_H
#define CAN_DRV_CSW_H
/* Gives every option a plain integer, distinct within its group, so that a name used in generated
   code expands to a constant: CAN_DRV_500KBPS to 2. */
#define CAN_DRV_125KBPS 0
#define CAN_DRV_250KBPS 1
#define CAN_DRV_500KBPS 2
#define CAN_DRV_1000KBPS 3
#define CAN_DRV_CH0 0
#define CAN_DRV_CH1 1
#define CAN_DRV_CLK_20MHZ 20
#define CAN_DRV_CLK_30MHZ 30
#define CAN_DRV_CLK_32MHZ 32
#define CAN_DRV_16TQ 16
#define CAN_DRV_20TQ 20
#define CAN_DRV_USE_P77 77
#define CAN_DRV_USE_P83 83
#define CAN_DRV_USE_P95 95
#define CAN_DRV_USE_P76 76
#define CAN_DRV_USE_P82 82
#define CAN_DRV_USE_P96 96
#endif
