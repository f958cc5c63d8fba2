# Turns its box about the vertical axis, 90 degrees a second, as the engine's Turning does.
extends Area

func _process(delta):
	rotate_y(deg2rad(90.0) * delta)
