/* The firmware: it reads and writes its messages through the generated
   access macros and uses the generated settings. */
#include "can_cmn.h"
#include "can_com_def.h"
#include "can_com_api.h"
#include "can_drv_def.h"
#include "can_nm_def.h"

int main(void)
{
	/* engine_speed, 16 bits from bit 0, is split at the byte boundary. */
	engine_speed_1 = 0x03;
	engine_speed_2 = 0xE8;
	return (api_snddata[0].byte[0] == 0x03 && engine_command == 0 && CAN_NM_MAIN_CYCLE == 10) ? 0 : 1;
}
