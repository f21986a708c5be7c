#pragma once
// Ids shared by the resource script and the code.
#define IDI_ZAPITO 1
