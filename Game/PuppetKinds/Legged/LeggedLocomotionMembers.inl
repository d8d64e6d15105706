// Inside CLeggedPuppetEntity: the operations of the legged locomotion.
