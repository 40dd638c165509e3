// The colouring page's modes, shared by the painter and the helpers it hands them to.
#pragma once

// The eraser lays dabs like the brush, of the page's own blank paper.
enum class PlayMode { Paint = 0, Fill = 1, Pattern = 2, Sticker = 3, Eraser = 4 };
enum class Mode { Draw = 0, Zoom = 1 };
enum class ColorsMode { Glitter = 0, Colors = 1 };
enum class ToolsType { Brush = 0, Sticker = 1, Pattern = 2 };
