// The ephemeris engine, module Rechn: everything in one include.
#pragma once

#include "AngleHelpers.h"
#include "Constants.h"
#include "Ephemerides.h"
#include "GeometricShadowHeight.h"
#include "MapGeometry.h"
#include "MoonEcliptic.h"
#include "MoonPosition.h"
#include "NumberText.h"
#include "ObservationContext.h"
#include "ObservationTime.h"
#include "PhysicalEphemerides.h"
#include "RuntimeError.h"
#include "SexagesimalText.h"
#include "ShadowHeight.h"
#include "SunPosition.h"
