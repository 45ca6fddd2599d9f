#pragma once

// Publishes our table for other plug-ins (sdk/VeltraTable.h).
void ExportExtensionHFT();
