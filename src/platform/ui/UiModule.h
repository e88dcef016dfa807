// The retained UI toolkit. It owns canvases (placed in world space in front of the camera and sized
// in canvas units of a 1080 x 1920 reference), graphics (Image, Text with icon glyphs), widgets
// (Button, Toggle, Slider, ScrollRect), layout (groups, fitter, element), the pointer event system with
// its raycast, the recycling and snapping lists, and the procedural skin shared by every screen.
//
// Folders: core/ (canvas, graphics, screen seam, per-frame update), text/ (fonts, glyph atlas, icons),
// layout/, events/, widgets/, lists/, skin/.
#pragma once

#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/core/RectMask2D.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/PointerEvents.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/lists/RecyclingGridList.h"
#include "platform/ui/lists/RecyclingList.h"
#include "platform/ui/lists/SnappingList.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"
