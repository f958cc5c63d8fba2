# Crosses the field at 1.5 units a frame, then starts again one lane to the right, counting the
# boxes it enters.
extends Area

var entered = 0
var lane_x = 2.0

func _ready():
	connect("area_entered", self, "_on_entered")

func _on_entered(_other):
	entered += 1

func _physics_process(_delta):
	var p = translation + Vector3(0, 0, 1.5)
	if p.z > 40.0:
		lane_x = 2.0 if lane_x > 18.0 else lane_x + 0.7
		translation = Vector3(lane_x, 0, -2)
	else:
		translation = p
