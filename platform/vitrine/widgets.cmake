# CWidget, the concrete widgets, the containers, drawing and input.
