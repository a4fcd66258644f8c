// The ids of the program's resources, shared by its resource script and its code; plain
// preprocessor lines, the only kind the resource compiler reads.
#ifndef QUIBEL_RESOURCE_IDS_H
#define QUIBEL_RESOURCE_IDS_H

#define QUIBEL_ICON_ID 1

#endif
