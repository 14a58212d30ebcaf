/*
 * can_com_def.h
 * DRAVEL Version 2.11
 */
#ifndef CAN_COM_DEF_H
#define CAN_COM_DEF_H

#endif	/* ! CAN_COM_DEF_H */

