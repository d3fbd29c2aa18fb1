// The translation unit of a precompiled-header holder target (see cmake/Pch.cmake); it defines nothing.
